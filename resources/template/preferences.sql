-- The one table of the preference store and of the configuration store.
create table if not exists preferences (name varchar, value varchar);
